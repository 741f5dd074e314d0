inherited OttimizzaQR: TOttimizzaQR
  ReportTitle = 'Report Ottimizzazione'
  BeforePrint = BaseQRBeforePrint
  AfterPrint = BaseQRAfterPriontOrPreview
  AfterPreview = BaseQRAfterPriontOrPreview
  OnNeedData = nil
  inherited PageHeaderBand: Band
    inherited TitleLab: Label
      Caption = 'Report Ottimizzazione'
    end
    inherited QRShape4: Shape
      Enabled = False
    end
  end
  inherited ColumnHeaderBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  inherited DetailBand: Band
    Enabled = False
    BeforePrint = DetailBandBeforePrint
  end
  inherited SummaryBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  object Optimization: TOptimization
  end
  object RiepSubDetail: SubDetail
    Height = 5
    Master = OttimizzaQR
    HeaderBand = RiepHeader
    FooterBand = RiepFooter
    OnNeedData = RiepSubDetailNeedData
    BeforePrint = RiepSubDetailBeforePrint
    AfterPrint = RiepSubDetailAfterPrint
    object RiepSubDetail_PosLasPrint: Label
      Top = 0.3
      Width = 11.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PosLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_DimxLasPrint: Label
      Left = 12
      Top = 0.3
      Width = 19.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimxLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_DimYLasPrint: Label
      Left = 32
      Top = 0.3
      Width = 19.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimYLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_TipoTravPrint: Label
      Left = 52
      Top = 0.3
      Width = 13.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoTravPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_RackLasPrint: Label
      Left = 66
      Top = 0.3
      Width = 17.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RackLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_DisponibiliPrint: Label
      Left = 84
      Top = 0.3
      Width = 17.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DisponibiliPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_TipoLasPrint: Label
      Left = 102
      Top = 0.3
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_ScartoLasPrint: Label
      Left = 118
      Top = 0.3
      Width = 11.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ScartoLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_UtilizzatePrint: Label
      Left = 136
      Top = 0.3
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'UtilizzatePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_RimanenzaPrint: Label
      Left = 152
      Top = 0.3
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RimanenzaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object RiepSubDetail_AreaLasPrint: Label
      Left = 168
      Top = 0.3
      Width = 21.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'AreaLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object ScartoLasPerc: Label
      Left = 130
      Top = 0.3
      Width = 4
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = '%'
      AutoSize = False
    end
  end
  object RiepHeader: Band
    BandType = 5
    Height = 64
    BeforePrint = RiepHeaderBeforePrint
    object RiepHeader_MATRICOLACap: Label
      Top = 2
      Width = 90
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 8
      Font.Style = [fsBold]
      Caption = 'MATRICOLA'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CODCOMCap: Label
      Top = 7
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CodComPrint: Label
      Left = 30
      Top = 7
      Width = 60
      Height = 4.5
      Caption = 'CodComPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_MATERIALECap: Label
      Top = 33
      Width = 90
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 8
      Font.Style = [fsBold]
      Caption = 'MATERIALE'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CODMATCap: Label
      Top = 38
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CodMatPrint: Label
      Left = 30
      Top = 38
      Width = 60
      Height = 4.5
      Caption = 'CodMatPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_DESCCOMCap: Label
      Top = 12
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DescComPrint: Label
      Left = 30
      Top = 12
      Width = 60
      Height = 4.5
      Caption = 'DescComPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_DATACap: Label
      Top = 17
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DatacomPrint: Label
      Left = 30
      Top = 17
      Width = 60
      Height = 4.5
      Caption = 'DatacomPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_STATOCap: Label
      Top = 27
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'STATO'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_StatoComPrint: Label
      Left = 30
      Top = 27
      Width = 60
      Height = 4.5
      Caption = 'StatoComPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_DESCMATCap: Label
      Top = 43
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCMAT'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DescMatComPrint: Label
      Left = 30
      Top = 43
      Width = 60
      Height = 4.5
      Caption = 'DescMatComPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_SPESMATCap: Label
      Top = 48
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_SpesmatPrint: Label
      Left = 30
      Top = 48
      Width = 60
      Height = 4.5
      Caption = 'SpesmatPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_PesoCap: Label
      Top = 53
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Peso'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_PesoComPrint: Label
      Left = 30
      Top = 53
      Width = 60
      Height = 4.5
      Caption = 'PesoComPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_UMCap: Label
      Top = 22
      Width = 28
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'U.M.'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_UMLinearePrint: Label
      Left = 30
      Top = 22
      Width = 60
      Height = 4.5
      Caption = 'UMLinearePrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_UMPesoPrint: Label
      Left = 52
      Top = 22
      Width = 15
      Height = 4.5
      Caption = 'UMPesoPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_UMAreaPrint: Label
      Left = 68
      Top = 22
      Width = 15
      Height = 4.5
      Caption = 'UMAreaPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_TempodiTaglioCap: Label
      Top = 58
      Width = 28
      Height = 4.5
      Tag = 99
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Tempo di Taglio'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_TempoDiTaglioPrint: Label
      Left = 30
      Top = 58
      Width = 40
      Height = 4.5
      Tag = 99
      Caption = 'TempoDiTaglioPrint'
      OnPrint = HeaderTextPrint
    end
    object RiepHeader_BANCOCap: Label
      Left = 100
      Top = 2
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'BANCO'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DESCRPARCO: Label
      Left = 140
      Top = 2
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'DESCRPARCO'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_TipoCap: Label
      Left = 100
      Top = 7
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Tipo'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DESCRCN: Label
      Left = 140
      Top = 7
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'DESCRCN'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_DESCRCNHCap: Label
      Left = 100
      Top = 12
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCRCN_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DESCRCN2: Label
      Left = 140
      Top = 12
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'DESCRCN'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_DESCRUMHCap: Label
      Left = 100
      Top = 17
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCRUM_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DESCRUM: Label
      Left = 140
      Top = 17
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'DESCRUM'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_TipoTrasmissioneCap: Label
      Left = 100
      Top = 22
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Tipo Trasmissione'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_TARGETUNIT: Label
      Left = 140
      Top = 22
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'TARGETUNIT'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_TARGETUNITCap: Label
      Left = 100
      Top = 27
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TARGETUNIT'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_TARGETUNIT2: Label
      Left = 140
      Top = 27
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'TARGETUNIT2'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_NUMCUTLEVELCap: Label
      Left = 100
      Top = 32
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMCUTLEVEL'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_NUMCUTLEVEL: Label
      Left = 140
      Top = 32
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'NUMCUTLEVEL'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_DOPPIOZEROCap: Label
      Left = 100
      Top = 37
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DOPPIOZERO'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_DOPPIOZERO: Label
      Left = 140
      Top = 37
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'DOPPIOZERO'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_POSZEROLASCap: Label
      Left = 100
      Top = 42
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSZEROLAS'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_POSZEROLAS: Label
      Left = 140
      Top = 42
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'POSZEROLAS'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_TraversiCap: Label
      Left = 100
      Top = 47
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Traversi'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CODSERVDAT: Label
      Left = 140
      Top = 47
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'CODSERVDAT'
      OnPrint = MachineTextPrint
    end
    object RiepHeader_SagomeCap: Label
      Left = 100
      Top = 52
      Width = 38
      Height = 4.5
      Tag = 97
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Sagome'
      OnPrint = LangLabelPrint
    end
    object RiepHeader_CODSERVDAT2: Label
      Left = 140
      Top = 52
      Width = 50
      Height = 4.5
      Tag = 97
      Caption = 'CODSERVDAT2'
      OnPrint = MachineTextPrint
    end
    object BarCode1: Barcode
      Left = 100
      Top = 57
      Width = 60
      Height = 4.5
      Text = '0700001'
    end
    object RiepHeaderLine: Shape
      Top = 63
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object RiepHeaderChildBand: ChildBand
    Height = 93
    ParentBand = RiepHeader
    BeforePrint = RiepHeaderChildBandBeforePrint
    object RiepHeaderChildBand_RIFX1Y1HCap: Label
      Top = 1
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFX1Y1_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_RifX1Print: Label
      Left = 42
      Top = 1
      Width = 24
      Height = 4.2
      Caption = 'RifX1Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_RifY1Print: Label
      Left = 67
      Top = 1
      Width = 24
      Height = 4.2
      Caption = 'RifY1Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_RIFX2Y2HCap: Label
      Left = 95
      Top = 1
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFX2Y2_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_RifX2Print: Label
      Left = 137
      Top = 1
      Width = 24
      Height = 4.2
      Caption = 'RifX2Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_RifY2Print: Label
      Left = 162
      Top = 1
      Width = 24
      Height = 4.2
      Caption = 'RifY2Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_DISTMINHCap: Label
      Top = 5.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DISTMIN_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_DistMinPrint: Label
      Left = 42
      Top = 5.5
      Width = 24
      Height = 4.2
      Caption = 'DistMinPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TRAVXHCap: Label
      Left = 95
      Top = 5.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TRAVX_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TravXPrint: Label
      Left = 137
      Top = 5.5
      Width = 24
      Height = 4.2
      Caption = 'TravXPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TRAVYHCap: Label
      Top = 10
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TRAVY_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TravYPrint: Label
      Left = 42
      Top = 10
      Width = 24
      Height = 4.2
      Caption = 'TravYPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_DIMOFFXYCap: Label
      Left = 95
      Top = 10
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMOFFXY'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_DimOffXPrint: Label
      Left = 137
      Top = 10
      Width = 24
      Height = 4.2
      Caption = 'DimOffXPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_DimOffYPrint: Label
      Left = 162
      Top = 10
      Width = 24
      Height = 4.2
      Caption = 'DimOffYPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_ASTAX1X2Cap: Label
      Top = 14.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ASTAX1X2'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AstaX1Print: Label
      Left = 42
      Top = 14.5
      Width = 24
      Height = 4.2
      Caption = 'AstaX1Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AstaX2Print: Label
      Left = 67
      Top = 14.5
      Width = 24
      Height = 4.2
      Caption = 'AstaX2Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_ASTAY1Y2Cap: Label
      Left = 95
      Top = 14.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ASTAY1Y2'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AstaY1Print: Label
      Left = 137
      Top = 14.5
      Width = 24
      Height = 4.2
      Caption = 'AstaY1Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AstaY2Print: Label
      Left = 162
      Top = 14.5
      Width = 24
      Height = 4.2
      Caption = 'AstaY2Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_ASTAX3Cap: Label
      Top = 19
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ASTAX3'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AstaX3Print: Label
      Left = 42
      Top = 19
      Width = 24
      Height = 4.2
      Caption = 'AstaX3Print'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_SFONDLAMAXYCap: Label
      Left = 95
      Top = 19
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SFONDLAMAXY'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_SfondLamaXPrint: Label
      Left = 137
      Top = 19
      Width = 24
      Height = 4.2
      Caption = 'SfondLamaXPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_SfondLamaYPrint: Label
      Left = 162
      Top = 19
      Width = 24
      Height = 4.2
      Caption = 'SfondLamaYPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_UtensileCap: Label
      Top = 23.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Utensile'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_UtensilePrint: Label
      Left = 42
      Top = 23.5
      Width = 24
      Height = 4.2
      Caption = 'UtensilePrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TICap: Label
      Left = 95
      Top = 23.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TI'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TIPrint: Label
      Left = 137
      Top = 23.5
      Width = 24
      Height = 4.2
      Caption = 'TIPrint'
      AutoSize = False
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_CompattazioneCap: Label
      Top = 42
      Width = 40
      Height = 4.2
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Compattazione'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_CompattazionePrint: Label
      Left = 42
      Top = 42
      Width = 30
      Height = 4.2
      Enabled = False
      Caption = 'CompattazionePrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_ReleaseCap: Label
      Left = 95
      Top = 42
      Width = 40
      Height = 4.2
      Tag = 99
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Release'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_ReleasePrint: Label
      Left = 137
      Top = 42
      Width = 50
      Height = 4.2
      Tag = 99
      Caption = 'ReleasePrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AlgoritmoOttimizzazioneCap: Label
      Top = 46.5
      Width = 40
      Height = 4.2
      Tag = 99
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Algoritmo Ottimizzazione'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AlgoritmoPrint: Label
      Left = 42
      Top = 46.5
      Height = 4.2
      Tag = 99
      Caption = 'AlgoritmoPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_LungTaglioLineareCap: Label
      Left = 95
      Top = 46.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Lung. Taglio Lineare'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_LungTaglioPrint: Label
      Left = 137
      Top = 46.5
      Width = 50
      Height = 4.2
      Caption = 'LungTaglioPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_SpostamentoRapidoCap: Label
      Left = 95
      Top = 51
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Spostamento Rapido'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_SpostRapidoPrint: Label
      Left = 137
      Top = 51
      Width = 50
      Height = 4.2
      Caption = 'SpostRapidoPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WREALHCap: Label
      Top = 56
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WREAL_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_RealAreaPrint: Label
      Left = 30
      Top = 56
      Width = 26
      Height = 4.2
      Caption = 'RealAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_RealPercPrint: Label
      Left = 57
      Top = 56
      Width = 12
      Height = 4.2
      Caption = 'RealPercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_RealPesoPrint: Label
      Left = 70
      Top = 56
      Width = 22
      Height = 4.2
      Caption = 'RealPesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WTRIMHCap: Label
      Left = 95
      Top = 56
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTRIM_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TrimAreaPrint: Label
      Left = 125
      Top = 56
      Width = 26
      Height = 4.2
      Caption = 'TrimAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TrimPercPrint: Label
      Left = 152
      Top = 56
      Width = 12
      Height = 4.2
      Caption = 'TrimPercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TrimPesoPrint: Label
      Left = 165
      Top = 56
      Width = 24
      Height = 4.2
      Caption = 'TrimPesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WTOTHCap: Label
      Top = 60.5
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTOT_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TotWasteAreaPrint: Label
      Left = 30
      Top = 60.5
      Width = 26
      Height = 4.2
      Caption = 'TotWasteAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TotWastePercPrint: Label
      Left = 57
      Top = 60.5
      Width = 12
      Height = 4.2
      Caption = 'TotWastePercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TotWastePesoPrint: Label
      Left = 70
      Top = 60.5
      Width = 22
      Height = 4.2
      Caption = 'TotWastePesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WTOOLHCap: Label
      Left = 95
      Top = 60.5
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTOOL_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_UsefulWasteAreaPrint: Label
      Left = 125
      Top = 60.5
      Width = 26
      Height = 4.2
      Caption = 'UsefulWasteAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_UsefulWastePercPrint: Label
      Left = 152
      Top = 60.5
      Width = 12
      Height = 4.2
      Caption = 'UsefulWastePercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_UsefulWastePesoPrint: Label
      Left = 165
      Top = 60.5
      Width = 24
      Height = 4.2
      Caption = 'UsefulWastePesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WOFFCHCap: Label
      Top = 65
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WOFFC_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_OffcutAreaPrint: Label
      Left = 30
      Top = 65
      Width = 26
      Height = 4.2
      Caption = 'OffcutAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_OffcutPercPrint: Label
      Left = 57
      Top = 65
      Width = 12
      Height = 4.2
      Caption = 'OffcutPercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_OffcutPesoPrint: Label
      Left = 70
      Top = 65
      Width = 22
      Height = 4.2
      Caption = 'OffcutPesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_WFINHCap: Label
      Left = 95
      Top = 65
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WFIN_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_FinWasteAreaPrint: Label
      Left = 125
      Top = 65
      Width = 26
      Height = 4.2
      Caption = 'FinWasteAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_FinWastePercPrint: Label
      Left = 152
      Top = 65
      Width = 12
      Height = 4.2
      Caption = 'FinWastePercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_FinWastePesoPrint: Label
      Left = 165
      Top = 65
      Width = 24
      Height = 4.2
      Caption = 'FinWastePesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AreaPezziUsatiCap: Label
      Top = 69.5
      Width = 30
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Area Pezzi Usati'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_PezziAreaPrint: Label
      Left = 30
      Top = 69.5
      Width = 26
      Height = 4.2
      Caption = 'PezziAreaPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_PezziPercPrint: Label
      Left = 57
      Top = 69.5
      Width = 12
      Height = 4.2
      Caption = 'PezziPercPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_PezziPesoPrint: Label
      Left = 70
      Top = 69.5
      Width = 22
      Height = 4.2
      Caption = 'PezziPesoPrint'
      Alignment = 2
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AreaLastreUsateCap: Label
      Top = 74
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Area Lastre Usate'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AreaLastreUsatePrint: Label
      Left = 42
      Top = 74
      Width = 40
      Height = 4.2
      Caption = 'AreaLastreUsatePrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_PezziVendutiCap: Label
      Left = 95
      Top = 74
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Pezzi Venduti'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_SoldAreaPrint: Label
      Left = 137
      Top = 74
      Width = 40
      Height = 4.2
      Caption = 'SoldAreaPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_NumeroPezziUsatiCap: Label
      Top = 78.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Numero Pezzi Usati'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_NumPezziUsatiPrint: Label
      Left = 42
      Top = 78.5
      Width = 40
      Height = 4.2
      Caption = 'NumPezziUsatiPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_QTAPZTOTHCap: Label
      Left = 95
      Top = 78.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QTAPZTOT_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_QtaPzTotPrint: Label
      Left = 137
      Top = 78.5
      Width = 40
      Height = 4.2
      Caption = 'QtaPzTotPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_NUMPOSHCap: Label
      Top = 83
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMPOS_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_NumPosPrint: Label
      Left = 42
      Top = 83
      Width = 40
      Height = 4.2
      Caption = 'NumPosPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TOTLASTREHCap: Label
      Left = 95
      Top = 83
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TOTLASTRE_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TotLastrePrint: Label
      Left = 137
      Top = 83
      Width = 40
      Height = 4.2
      Caption = 'TotLastrePrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_TOTELABHCap: Label
      Top = 87.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TOTELAB_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_TotElabPrint: Label
      Left = 42
      Top = 87.5
      Width = 40
      Height = 4.2
      Caption = 'TotElabPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_AREATOTHCap: Label
      Left = 95
      Top = 87.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'AREATOT_H'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_AreaTotPrint: Label
      Left = 137
      Top = 87.5
      Width = 40
      Height = 4.2
      Caption = 'AreaTotPrint'
      OnPrint = ResultTextPrint
    end
    object RiepHeaderChildBand_PREZZOCap: Label
      Left = 95
      Top = 69.5
      Width = 40
      Height = 4.2
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PREZZO'
      OnPrint = LangLabelPrint
    end
    object RiepHeaderChildBand_PrezzoValQRLabPrint: Label
      Left = 137
      Top = 69.5
      Width = 40
      Height = 4.2
      Caption = 'PrezzoValQRLabPrint'
      OnPrint = ResultTextPrint
    end
  end
  object RiepGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = RiepSubDetail
    BeforePrint = RiepGroupBeforePrint
    object RiepGroup_ELENCOFORMATILASTRACap: Label
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'ELENCO FORMATI LASTRA'
      OnPrint = LangLabelPrint
    end
    object RiepGroup_POSLASCap: Label
      Top = 6.5
      Width = 11.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_DIMXLASCap: Label
      Left = 12
      Top = 6.5
      Width = 19.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMXLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_DIMYLASCap: Label
      Left = 32
      Top = 6.5
      Width = 19.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMYLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_TIPOTRAVLASCap: Label
      Left = 52
      Top = 6.5
      Width = 13.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TIPOTRAVLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_RACKCap: Label
      Left = 66
      Top = 6.5
      Width = 17.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_DISPONIBILICap: Label
      Left = 84
      Top = 6.5
      Width = 17.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DISPONIBILI'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_OFFCUTCap: Label
      Left = 102
      Top = 6.5
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OFFCUT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_WTOTCap: Label
      Left = 118
      Top = 6.5
      Width = 11.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTOT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_UTILIZZATECap: Label
      Left = 136
      Top = 6.5
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'UTILIZZATE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_RIMANENZACap: Label
      Left = 152
      Top = 6.5
      Width = 15.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIMANENZA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroup_AreaUsataCap: Label
      Left = 168
      Top = 6.5
      Width = 21.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Area Usata'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object RiepGroupLine: Shape
      Top = 11
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object RiepFooter: Band
    BandType = 6
    Height = 4
    BeforePrint = RefusePrint
    AfterPrint = RiepFooterAfterPrint
  end
  object PezziSubDetail: SubDetail
    Height = 12
    Master = OttimizzaQR
    HeaderBand = PezziHeader
    FooterBand = PezziFooter
    OnNeedData = PezziSubDetailNeedData
    BeforePrint = PezziSubDetailBeforePrint
    AfterPrint = PezziSubDetailAfterPrint
    object PezziSubDetail_PosPzPrint: Label
      Top = 0.5
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PosPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_DimXPzPrint: Label
      Left = 10
      Top = 0.5
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimXPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_DimYPzPrint: Label
      Left = 27
      Top = 0.5
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimYPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_TipoRotazPrint: Label
      Left = 44
      Top = 0.5
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoRotazPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_RackPzPrint: Label
      Left = 62
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RackPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_SagomaPrint: Label
      Left = 75
      Top = 0.5
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SagomaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_ClientePrint: Label
      Left = 90
      Top = 0.5
      Width = 25
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ClientePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_OrdinePrint: Label
      Left = 115
      Top = 0.5
      Width = 20
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OrdinePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_IDPzPrint: Label
      Left = 135
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'IDPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_ExPrint: Label
      Left = 148
      Top = 0.5
      Width = 8
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ExPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_ID_UMPrint: Label
      Left = 184
      Top = 0.5
      Width = 6
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ID_UMPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_QtaPzlabPrint: Label
      Left = 156
      Top = 0.5
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QtaPzlabPrint'
      Alignment = 2
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_QtaPzUsedPrint: Label
      Left = 169
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QtaPzUsedPrint'
      Alignment = 2
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_MolaturaPrint: Label
      Tag = 11
      Top = 6
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MolaturaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_MX1Print: Label
      Tag = 12
      Left = 18
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX1Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_MX2Print: Label
      Tag = 12
      Left = 34
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX2Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_MY1Print: Label
      Tag = 12
      Left = 50
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY1Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_MY2Print: Label
      Tag = 12
      Left = 66
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY2Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_EtichettePrint: Label
      Tag = 10
      Left = 82
      Top = 6
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'EtichettePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_PrioritaPrint: Label
      Tag = 10
      Left = 96
      Top = 6
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PrioritaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_PreferenzaPrint: Label
      Tag = 10
      Left = 108
      Top = 6
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PreferenzaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_NotePrint: Label
      Tag = 10
      Left = 120
      Top = 6
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NotePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PezziSubDetail_Descr_mat_compostoPrint: Label
      Tag = 10
      Left = 150
      Top = 6
      Width = 40
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Descr_mat_compostoPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
  end
  object PezziHeader: Band
    BandType = 5
    Height = 34
    BeforePrint = PezziHeaderBeforePrint
    object PezziHeader_RIEPILOGOPEZZICap: Label
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'RIEPILOGO PEZZI'
      OnPrint = LangLabelPrint
    end
    object PezziHeader_CODCOMCap: Label
      Top = 7
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_CodComPrint: Label
      Left = 28
      Top = 7
      Width = 34
      Height = 4.5
      Caption = 'CodComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_CODMATCap: Label
      Top = 12
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_CodMatPrint: Label
      Left = 28
      Top = 12
      Width = 34
      Height = 4.5
      Caption = 'CodMatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_DESCCOMCap: Label
      Left = 64
      Top = 7
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_DescComPrint: Label
      Left = 92
      Top = 7
      Width = 34
      Height = 4.5
      Caption = 'DescComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_DESCMATCap: Label
      Left = 64
      Top = 12
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_DescMatComPrint: Label
      Left = 92
      Top = 12
      Width = 34
      Height = 4.5
      Caption = 'DescMatComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_DATACap: Label
      Left = 128
      Top = 7
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_DatacomPrint: Label
      Left = 156
      Top = 7
      Width = 34
      Height = 4.5
      Caption = 'DatacomPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_SPESMATCap: Label
      Left = 128
      Top = 12
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_SpesmatPrint: Label
      Left = 156
      Top = 12
      Width = 34
      Height = 4.5
      Caption = 'SpesmatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PezziHeader_QTAPZTOTHCap: Label
      Top = 18
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QTAPZTOT_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzQtaTotPrint: Label
      Left = 31
      Top = 18
      Width = 31
      Height = 4.5
      Caption = 'PzQtaTotPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_NUMPOSHCap: Label
      Left = 64
      Top = 18
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMPOS_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzNumPosPrint: Label
      Left = 95
      Top = 18
      Width = 31
      Height = 4.5
      Caption = 'PzNumPosPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_AREATOTHCap: Label
      Left = 128
      Top = 18
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'AREATOT_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzAreaTotPrint: Label
      Left = 159
      Top = 18
      Width = 31
      Height = 4.5
      Caption = 'PzAreaTotPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_AreaVendutoCap: Label
      Top = 23
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Area Venduto'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzSoldAreaPrint: Label
      Left = 31
      Top = 23
      Width = 31
      Height = 4.5
      Caption = 'PzSoldAreaPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_ExceedHCap: Label
      Left = 64
      Top = 23
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Exceed_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzExceedPrint: Label
      Left = 95
      Top = 23
      Width = 31
      Height = 4.5
      Caption = 'PzExceedPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_PesoPezziCap: Label
      Left = 128
      Top = 23
      Width = 30
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Peso Pezzi'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzPesoPrint: Label
      Left = 159
      Top = 23
      Width = 31
      Height = 4.5
      Enabled = False
      Caption = 'PzPesoPrint'
      AutoSize = False
      OnPrint = PiecesHeaderTextPrint
    end
    object PezziHeader_PerimetroCap: Label
      Top = 28
      Width = 30
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Perimetro'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzPerimetro: Label
      Left = 31
      Top = 28
      Width = 31
      Height = 4.5
      Enabled = False
      Caption = 'PzPerimetro'
      AutoSize = False
    end
    object PezziHeader_PezziStandardCap: Label
      Left = 64
      Top = 28
      Width = 30
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Pezzi Standard'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziHeader_PzStandard: Label
      Left = 95
      Top = 28
      Width = 31
      Height = 4.5
      Enabled = False
      Caption = 'PzStandard'
      AutoSize = False
    end
    object PezziHeaderLine: Shape
      Top = 33
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object PezziGroup: GroupBand
    Height = 22
    ReprintOnNewPage = True
    Master = PezziSubDetail
    BeforePrint = PezziGroupBeforePrint
    AfterPrint = SectionAfterPrint
    object PezziGroup_ELENCOPEZZIALTAGLIOCap: Label
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'ELENCO PEZZI AL TAGLIO'
      OnPrint = LangLabelPrint
    end
    object PezziGroup_POSPZCap: Label
      Top = 7
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_DIMXPZCap: Label
      Left = 10
      Top = 7
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMXPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_DIMYPZCap: Label
      Left = 27
      Top = 7
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMYPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_TIPOROTAZCap: Label
      Left = 44
      Top = 7
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TIPOROTAZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_RACKCap: Label
      Left = 62
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_SAGOMACap: Label
      Left = 75
      Top = 7
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SAGOMA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_CLIENTECap: Label
      Left = 90
      Top = 7
      Width = 25
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CLIENTE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_ORDINECap: Label
      Left = 115
      Top = 7
      Width = 20
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ORDINE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_IDPZCap: Label
      Left = 135
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ID_PZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_EXCEEDCap: Label
      Left = 148
      Top = 7
      Width = 8
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'EXCEED'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_UMCap: Label
      Left = 184
      Top = 7
      Width = 6
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'U.M.'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_NUMPZCap: Label
      Left = 156
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_NUMPZUSEDCap: Label
      Left = 169
      Top = 7
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMPZUSED'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_MOLATURACap: Label
      Tag = 11
      Top = 13
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MOLATURA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_MX1Cap: Label
      Tag = 12
      Left = 18
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX1'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_MX2Cap: Label
      Tag = 12
      Left = 34
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX2'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_MY1Cap: Label
      Tag = 12
      Left = 50
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY1'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_MY2Cap: Label
      Tag = 12
      Left = 66
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY2'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_NRLABELSCap: Label
      Tag = 10
      Left = 82
      Top = 13
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NRLABELS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_PRIOLASCap: Label
      Tag = 10
      Left = 96
      Top = 13
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PRIOLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_PREFEPZCap: Label
      Tag = 10
      Left = 108
      Top = 13
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PREFEPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_NOTECap: Label
      Tag = 10
      Left = 120
      Top = 13
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NOTE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroup_CODMATCOMPCap: Label
      Tag = 10
      Left = 150
      Top = 13
      Width = 40
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'COD_MAT_COMP'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PezziGroupLine: Shape
      Top = 20
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object PezziFooter: Band
    BandType = 6
    Height = 4
    BeforePrint = RefusePrint
    AfterPrint = PezziFooterAfterPrint
  end
  object PianiSubDetail: SubDetail
    Height = 5
    Master = OttimizzaQR
    HeaderBand = PianiHeader
    FooterBand = PianiFooter
    OnNeedData = PianiSubDetailNeedData
    BeforePrint = PianiSubDetailBeforePrint
    AfterPrint = PianiSubDetailAfterPrint
    object PianiSubDetail_BloccoElabPrint: Label
      Top = 0.3
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'BloccoElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_PosElabPrint: Label
      Left = 13
      Top = 0.3
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PosElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_DimXElabPrint: Label
      Left = 25
      Top = 0.3
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimXElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_DimYElabPrint: Label
      Left = 45
      Top = 0.3
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimYElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_TravElabPrint: Label
      Left = 65
      Top = 0.3
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TravElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_RackElabPrint: Label
      Left = 81
      Top = 0.3
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RackElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_TipoElabPrint: Label
      Left = 97
      Top = 0.3
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_ScartoElabPrint: Label
      Left = 111
      Top = 0.3
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ScartoElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_NrElabPrint: Label
      Left = 129
      Top = 0.3
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NrElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_PrioLasPrint: Label
      Left = 141
      Top = 0.3
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PrioLasPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object PianiSubDetail_AreaElabPrint: Label
      Left = 155
      Top = 0.3
      Width = 35
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'AreaElabPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object ScartoElabPerc: Label
      Left = 125
      Top = 0.3
      Width = 4
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = '%'
      AutoSize = False
    end
  end
  object PianiHeader: Band
    BandType = 5
    Height = 40
    BeforePrint = PianiHeaderBeforePrint
    object PianiHeader_CODCOMCap: Label
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_CodComPrint: Label
      Left = 28
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'CodComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_CODMATCap: Label
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_CodMatPrint: Label
      Left = 28
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'CodMatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_DESCCOMCap: Label
      Left = 64
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DescComPrint: Label
      Left = 92
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DescComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_DESCMATCap: Label
      Left = 64
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DescMatComPrint: Label
      Left = 92
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'DescMatComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_DATACap: Label
      Left = 128
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DatacomPrint: Label
      Left = 156
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DatacomPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_SPESMATCap: Label
      Left = 128
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiHeader_SpesmatPrint: Label
      Left = 156
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'SpesmatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object PianiHeader_PARAMETRIMATERIALECap: Label
      Top = 12
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'PARAMETRI MATERIALE'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_RIFX1Cap: Label
      Top = 18
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFX1'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_RifX1Print: Label
      Left = 22
      Top = 18
      Width = 40
      Height = 4.5
      Caption = 'RifX1Print'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_RIFY1Cap: Label
      Left = 64
      Top = 18
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFY1'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_RifY1Print: Label
      Left = 86
      Top = 18
      Width = 40
      Height = 4.5
      Caption = 'RifY1Print'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_RIFX2Cap: Label
      Left = 128
      Top = 18
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFX2'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_RifX2Print: Label
      Left = 150
      Top = 18
      Width = 40
      Height = 4.5
      Caption = 'RifX2Print'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_RIFY2Cap: Label
      Top = 23
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RIFY2'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_RifY2Print: Label
      Left = 22
      Top = 23
      Width = 40
      Height = 4.5
      Caption = 'RifY2Print'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_DISTMINHCap: Label
      Left = 64
      Top = 23
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DISTMIN_H'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DistMinPrint: Label
      Left = 86
      Top = 23
      Width = 40
      Height = 4.5
      Caption = 'DistMinPrint'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_TRAVXCap: Label
      Left = 128
      Top = 23
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TRAVX'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_TravXPrint: Label
      Left = 150
      Top = 23
      Width = 40
      Height = 4.5
      Caption = 'TravXPrint'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_TRAVYCap: Label
      Top = 28
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TRAVY'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_TravYPrint: Label
      Left = 22
      Top = 28
      Width = 40
      Height = 4.5
      Caption = 'TravYPrint'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_DIMOFFXCap: Label
      Left = 64
      Top = 28
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMOFFX'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DimOffXPrint: Label
      Left = 86
      Top = 28
      Width = 40
      Height = 4.5
      Caption = 'DimOffXPrint'
      OnPrint = ResultTextPrint
    end
    object PianiHeader_DIMOFFYCap: Label
      Left = 128
      Top = 28
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMOFFY'
      OnPrint = LangLabelPrint
    end
    object PianiHeader_DimOffYPrint: Label
      Left = 150
      Top = 28
      Width = 40
      Height = 4.5
      Caption = 'DimOffYPrint'
      OnPrint = ResultTextPrint
    end
    object PianiHeaderLine: Shape
      Top = 39
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object PianiGroup: GroupBand
    Height = 12
    Master = PianiSubDetail
    BeforePrint = PianiGroupBeforePrint
    object PianiGroup_ELENCOPIANIDITAGLIOCap: Label
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'ELENCO PIANI DI TAGLIO'
      OnPrint = LangLabelPrint
    end
    object PianiGroup_BLOCCOCap: Label
      Top = 6.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'BLOCCO'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_POSLASCap: Label
      Left = 13
      Top = 6.5
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_DIMXLASCap: Label
      Left = 25
      Top = 6.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMXLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_DIMYLASCap: Label
      Left = 45
      Top = 6.5
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMYLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_TIPOTRAVLASCap: Label
      Left = 65
      Top = 6.5
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TIPOTRAVLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_RACKCap: Label
      Left = 81
      Top = 6.5
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_OFFCUTCap: Label
      Left = 97
      Top = 6.5
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OFFCUT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_WTOTCap: Label
      Left = 111
      Top = 6.5
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTOT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_RipCap: Label
      Left = 129
      Top = 6.5
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Rip.'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_PRIOLASCap: Label
      Left = 141
      Top = 6.5
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PRIOLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroup_AREACap: Label
      Left = 155
      Top = 6.5
      Width = 35
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'AREA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object PianiGroupLine: Shape
      Top = 11
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object PianiFooter: Band
    BandType = 6
    Height = 4
    BeforePrint = RefusePrint
    AfterPrint = PianiFooterAfterPrint
  end
  object PreLayoutListSubdetail: SubDetail
    Height = 1
    Master = OttimizzaQR
    BeforePrint = PrepareLayoutsBeforePrint
  end
  object LayoutListSubDetail: SubDetail
    Height = 190
    Master = OttimizzaQR
    OnNeedData = MoreLayoutsNeedData
    BeforePrint = LayoutListSubDetailBeforePrint
    AfterPrint = LayoutListSubDetailAfterPrint
    object LayoutListSubDetail_CODCOMCap: Label
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_CodComPrint: Label
      Left = 28
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'CodComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object LayoutListSubDetail_CODMATCap: Label
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_CodMatPrint: Label
      Left = 28
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'CodMatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object LayoutListSubDetail_DESCCOMCap: Label
      Left = 64
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_DescComPrint: Label
      Left = 92
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DescComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object LayoutListSubDetail_DESCMATCap: Label
      Left = 64
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_DescMatComPrint: Label
      Left = 92
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'DescMatComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object LayoutListSubDetail_DATACap: Label
      Left = 128
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_DatacomPrint: Label
      Left = 156
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DatacomPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object LayoutListSubDetail_SPESMATCap: Label
      Left = 128
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_SpesmatPrint: Label
      Left = 156
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'SpesmatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object QRXOptimization: TQRXOptimization
      Top = 12
      Width = 190
      Height = 140
      Box = False
      Description = 5
      Options = 3
      Optimization = Optimization
    end
    object LayoutListSubDetail_PARAMETRILASTRACap: Label
      Top = 154
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'PARAMETRI LASTRA'
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_PianodiTaglioCap: Label
      Top = 160
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Piano di Taglio'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_PianoPrint: Label
      Left = 26
      Top = 160
      Width = 36
      Height = 4.5
      Caption = 'PianoPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_BloccoCap: Label
      Left = 64
      Top = 160
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Blocco'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_BloccoPrint: Label
      Left = 90
      Top = 160
      Width = 36
      Height = 4.5
      Caption = 'BloccoPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_RipetizioniCap: Label
      Left = 128
      Top = 160
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Ripetizioni'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_RipetizioniPrint: Label
      Left = 154
      Top = 160
      Width = 36
      Height = 4.5
      Caption = 'RipetizioniPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_RACKHCap: Label
      Top = 165
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_RackLayPrint: Label
      Left = 26
      Top = 165
      Width = 36
      Height = 4.5
      Caption = 'RackLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_PRIOLASHCap: Label
      Left = 64
      Top = 165
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PRIOLAS_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_PrioLayPrint: Label
      Left = 90
      Top = 165
      Width = 36
      Height = 4.5
      Caption = 'PrioLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_OFFCUTHCap: Label
      Left = 128
      Top = 165
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OFFCUT_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_OffcutLayPrint: Label
      Left = 154
      Top = 165
      Width = 36
      Height = 4.5
      Caption = 'OffcutLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_WTOTHCap: Label
      Top = 170
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'WTOT_H'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_AreaLayPrint: Label
      Left = 26
      Top = 170
      Height = 4.5
      Caption = 'AreaLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_ScartoLayPrint: Label
      Left = 47
      Top = 170
      Width = 15
      Height = 4.5
      Caption = 'ScartoLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_DIMXCap: Label
      Left = 64
      Top = 170
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMX'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_DimXLayPrint: Label
      Left = 90
      Top = 170
      Width = 36
      Height = 4.5
      Caption = 'DimXLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_DIMYCap: Label
      Left = 128
      Top = 170
      Width = 26
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMY'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_DimYLayPrint: Label
      Left = 154
      Top = 170
      Width = 36
      Height = 4.5
      Caption = 'DimYLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_QRLabel316Print: Label
      Left = 104
      Top = 160
      Width = 24
      Height = 4.5
      Caption = 'QRLabel316Print'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_LungTaglioLineareCap: Label
      Top = 182
      Width = 30
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Lung. Taglio Lineare'
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_LungTaglioLayPrint: Label
      Left = 31
      Top = 182
      Width = 31
      Height = 4.5
      Enabled = False
      Caption = 'LungTaglioLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_SpostamentoRapidoCap: Label
      Left = 64
      Top = 182
      Width = 26
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Spostamento Rapido'
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_SpostRapidoLayPrint: Label
      Left = 90
      Top = 182
      Width = 36
      Height = 4.5
      Enabled = False
      Caption = 'SpostRapidoLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListSubDetail_TempodiTaglioCap: Label
      Left = 128
      Top = 182
      Width = 26
      Height = 4.5
      Enabled = False
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Tempo di Taglio'
      OnPrint = LangLabelPrint
    end
    object LayoutListSubDetail_TempoTaglioLayPrint: Label
      Left = 154
      Top = 182
      Width = 36
      Height = 4.5
      Enabled = False
      Caption = 'TempoTaglioLayPrint'
      OnPrint = LayoutTextPrint
    end
    object LayoutListLine: Shape
      Top = 188
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object LayoutSubDetail: SubDetail
    Height = 12
    Master = LayoutListSubDetail
    FooterBand = LayoutFooter
    OnNeedData = LayoutSubDetailNeedData
    BeforePrint = LayoutSubDetailBeforePrint
    AfterPrint = LayoutSubDetailAfterPrint
    object LayoutSubDetail_DimXPzPrint: Label
      Left = 10
      Top = 0.5
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimXPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_DimYPzPrint: Label
      Left = 27
      Top = 0.5
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimYPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_TipoRotazPrint: Label
      Left = 44
      Top = 0.5
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoRotazPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_RackPzPrint: Label
      Left = 62
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RackPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_SagomaPrint: Label
      Left = 75
      Top = 0.5
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SagomaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_ClientePrint: Label
      Left = 90
      Top = 0.5
      Width = 25
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ClientePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_OrdinePrint: Label
      Left = 115
      Top = 0.5
      Width = 20
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OrdinePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_IDPzPrint: Label
      Left = 135
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'IDPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_ExPrint: Label
      Left = 148
      Top = 0.5
      Width = 8
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ExPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_ID_UMPrint: Label
      Left = 184
      Top = 0.5
      Width = 6
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ID_UMPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_PosVolPrint: Label
      Top = 0.5
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PosVolPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_NrVolumiPrint: Label
      Left = 156
      Top = 0.5
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NrVolumiPrint'
      Alignment = 2
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_QRLabel184Print: Label
      Left = 169
      Top = 0.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QRLabel184Print'
      Alignment = 2
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_MolaturaPrint: Label
      Tag = 11
      Top = 6
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MolaturaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_MX1Print: Label
      Tag = 12
      Left = 18
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX1Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_MX2Print: Label
      Tag = 12
      Left = 34
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX2Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_MY1Print: Label
      Tag = 12
      Left = 50
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY1Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_MY2Print: Label
      Tag = 12
      Left = 66
      Top = 6
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY2Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_EtichettePrint: Label
      Tag = 10
      Left = 82
      Top = 6
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'EtichettePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_PrioritaPrint: Label
      Tag = 10
      Left = 96
      Top = 6
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PrioritaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_PreferenzaPrint: Label
      Tag = 10
      Left = 108
      Top = 6
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PreferenzaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_NotePrint: Label
      Tag = 10
      Left = 120
      Top = 6
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NotePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object LayoutSubDetail_Descr_mat_compostoPrint: Label
      Tag = 10
      Left = 150
      Top = 6
      Width = 40
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Descr_mat_compostoPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
  end
  object LayoutGroup: GroupBand
    Height = 22
    ReprintOnNewPage = True
    Master = LayoutSubDetail
    BeforePrint = LayoutGroupBeforePrint
    object LayoutGroup_ELENCOPEZZIALTAGLIOCap: Label
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'ELENCO PEZZI AL TAGLIO'
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_DIMXPZCap: Label
      Left = 10
      Top = 7
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMXPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_DIMYPZCap: Label
      Left = 27
      Top = 7
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMYPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_TIPOROTAZCap: Label
      Left = 44
      Top = 7
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TIPOROTAZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_RACKCap: Label
      Left = 62
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_SAGOMACap: Label
      Left = 75
      Top = 7
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SAGOMA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_CLIENTECap: Label
      Left = 90
      Top = 7
      Width = 25
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CLIENTE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_ORDINECap: Label
      Left = 115
      Top = 7
      Width = 20
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ORDINE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_IDPZCap: Label
      Left = 135
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ID_PZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_EXCEEDCap: Label
      Left = 148
      Top = 7
      Width = 8
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'EXCEED'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_UMCap: Label
      Left = 184
      Top = 7
      Width = 6
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'U.M.'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_POSPZCap: Label
      Top = 7
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_NUMVOLCap: Label
      Left = 156
      Top = 7
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMVOL'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_NUMVOLRIMCap: Label
      Left = 169
      Top = 7
      Width = 15
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMVOLRIM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_MOLATURACap: Label
      Tag = 11
      Top = 13
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MOLATURA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_MX1Cap: Label
      Tag = 12
      Left = 18
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX1'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_MX2Cap: Label
      Tag = 12
      Left = 34
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MX2'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_MY1Cap: Label
      Tag = 12
      Left = 50
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY1'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_MY2Cap: Label
      Tag = 12
      Left = 66
      Top = 13
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'MY2'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_NRLABELSCap: Label
      Tag = 10
      Left = 82
      Top = 13
      Width = 14
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NRLABELS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_PRIOLASCap: Label
      Tag = 10
      Left = 96
      Top = 13
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PRIOLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_PREFEPZCap: Label
      Tag = 10
      Left = 108
      Top = 13
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PREFEPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_NOTECap: Label
      Tag = 10
      Left = 120
      Top = 13
      Width = 30
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NOTE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroup_DESCRMATCOMPCap: Label
      Tag = 10
      Left = 150
      Top = 13
      Width = 40
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCR_MAT_COMP'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object LayoutGroupLine: Shape
      Top = 20
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object LayoutFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = RefusePrint
    AfterPrint = LayoutFooterAfterPrint
  end
  object QRTraversiSubDetail: SubDetail
    Height = 5
    Master = LayoutListSubDetail
    FooterBand = TraversiFooter
    OnNeedData = QRTraversiSubDetailNeedData
    BeforePrint = QRTraversiSubDetailBeforePrint
    AfterPrint = QRTraversiSubDetailAfterPrint
    object X2Elab: Label
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object Y2Elab: Label
      Left = 27
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object ZElab: Label
      Left = 54
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object VElab: Label
      Left = 81
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object WElab: Label
      Left = 108
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object QElab: Label
      Left = 135
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object RElab: Label
      Left = 162
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
  end
  object QRTraversiGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = QRTraversiSubDetail
    BeforePrint = QRTraversiGroupBeforePrint
    object QRTraversiGroup_ELENCOTAGLICap: Label
      Top = 1
      Width = 60
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'ELENCO TAGLI'
      OnPrint = LangLabelPrint
    end
    object RifiloX: Label
      Left = 70
      Top = 1
      Width = 30
    end
    object RifiloY: Label
      Left = 100
      Top = 1
      Width = 30
    end
    object CutLetterX: Label
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'X'
    end
    object CutLetterY: Label
      Left = 27
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Y'
    end
    object CutLetterZ: Label
      Left = 54
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Z'
    end
    object CutLetterV: Label
      Left = 81
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'V'
    end
    object CutLetterW: Label
      Left = 108
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'W'
    end
    object CutLetterQ: Label
      Left = 135
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Q'
    end
    object CutLetterR: Label
      Left = 162
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'R'
    end
    object QRTraversiGroupLine: Shape
      Top = 11
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object TraversiFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = RefusePrint
    AfterPrint = TraversiFooterAfterPrint
  end
  object QRSubDetail1: SubDetail
    Height = 1
    Master = OttimizzaQR
    BeforePrint = PrepareLayoutsBeforePrint
  end
  object TwoSheetsSubDetail: SubDetail
    Height = 250
    Master = OttimizzaQR
    OnNeedData = MoreLayoutsNeedData
    BeforePrint = TwoSheetsSubDetailBeforePrint
    AfterPrint = TwoSheetsSubDetailAfterPrint
    object TwoSheetsSubDetail_CODCOMCap: Label
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_CodComPrint: Label
      Left = 28
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'CodComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object TwoSheetsSubDetail_CODMATCap: Label
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_CodMatPrint: Label
      Left = 28
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'CodMatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object TwoSheetsSubDetail_DESCCOMCap: Label
      Left = 64
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_DescComPrint: Label
      Left = 92
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DescComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object TwoSheetsSubDetail_DESCMATCap: Label
      Left = 64
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_DescMatComPrint: Label
      Left = 92
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'DescMatComPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object TwoSheetsSubDetail_DATACap: Label
      Left = 128
      Top = 1
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_DatacomPrint: Label
      Left = 156
      Top = 1
      Width = 34
      Height = 4.5
      Caption = 'DatacomPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object TwoSheetsSubDetail_SPESMATCap: Label
      Left = 128
      Top = 6
      Width = 27
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object TwoSheetsSubDetail_SpesmatPrint: Label
      Left = 156
      Top = 6
      Width = 34
      Height = 4.5
      Caption = 'SpesmatPrint'
      AutoSize = False
      OnPrint = HeaderTextPrint
    end
    object QRXOptimization2: TQRXOptimization
      Top = 12
      Width = 190
      Height = 236
      Box = False
      Rows = 3
      Columns = 2
      Description = 5
      Options = 3
      Optimization = Optimization
    end
  end
end
