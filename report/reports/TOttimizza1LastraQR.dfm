inherited Ottimizza1LastraQR: TOttimizza1LastraQR
  ReportTitle = 'Report Ottimizzazione'
  BeforePrint = BaseQRBeforePrint
  AfterPrint = BaseQRAfterPriontOrPreview
  AfterPreview = BaseQRAfterPriontOrPreview
  OnNeedData = QuickRepNeedData
  inherited PageHeaderBand: Band
    inherited TitleLab: Label
      Caption = 'Report Ottimizzazione'
    end
  end
  inherited ColumnHeaderBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  inherited DetailBand: Band
    Height = 200
    BeforePrint = DetailBandBeforePrint
    AfterPrint = DetailBandAfterPrint
    object DetailBand_CODCOMCap: Label
      Top = 1
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CODCOM'
      OnPrint = LangLabelPrint
    end
    object DetailBand_CodComPrint: Label
      Left = 21
      Top = 1
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CodComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_DESCCOMCap: Label
      Left = 64
      Top = 1
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DESCCOM'
      OnPrint = LangLabelPrint
    end
    object DetailBand_DescComPrint: Label
      Left = 85
      Top = 1
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DescComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_DATACap: Label
      Left = 128
      Top = 1
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DATA'
      OnPrint = LangLabelPrint
    end
    object DetailBand_DataComPrint: Label
      Left = 149
      Top = 1
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DataComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_CODMATCap: Label
      Top = 6
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CODMAT'
      OnPrint = LangLabelPrint
    end
    object DetailBand_CodMatPrint: Label
      Left = 21
      Top = 6
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CodMatPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESMATCap: Label
      Left = 64
      Top = 6
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SPESMAT'
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesMatPrint: Label
      Left = 85
      Top = 6
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesMatPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESSECCap: Label
      Left = 128
      Top = 6
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SPESSEC'
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesSecPrint: Label
      Left = 149
      Top = 6
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesSecPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESPLASCap: Label
      Top = 11
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SPESPLAS'
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesPlasPrint: Label
      Left = 21
      Top = 11
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesPlasPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_PesoCap: Label
      Left = 64
      Top = 11
      Height = 4.5
      Enabled = False
      Tag = 99
      Caption = 'Peso'
      OnPrint = LangLabelPrint
    end
    object DetailBand_PesoComPrint: Label
      Left = 85
      Top = 11
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 99
      Caption = 'PesoComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMCap: Label
      Left = 128
      Top = 11
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'U.M.'
      OnPrint = LangLabelPrint
    end
    object DetailBand_UMLinearPrint: Label
      Left = 149
      Top = 11
      Width = 40
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMLinearPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMPesoPrint: Label
      Left = 160
      Top = 11
      Width = 14
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMPesoPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMAreaPrint: Label
      Left = 175
      Top = 11
      Width = 14
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMAreaPrint'
      OnPrint = DetailTextPrint
    end
    object QRXOptimization: TQRXOptimization
      Top = 17
      Width = 190
      Height = 180
      Box = False
      Description = 5
      Options = 3
      Optimization = Optimization
    end
  end
  inherited SummaryBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  object Optimization: TOptimization
  end
  object VolumiSubDetail: SubDetail
    Height = 5
    Master = Ottimizza1LastraQR
    FooterBand = VolumiFooter
    OnNeedData = VolumiSubDetailNeedData
    BeforePrint = VolumiSubDetailBeforePrint
    AfterPrint = VolumiSubDetailAfterPrint
    object VolumiSubDetail_DimXVolPrint: Label
      Top = 0.3
      Height = 4.5
      Caption = 'DimXVolPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_DimYVolPrint: Label
      Left = 20
      Top = 0.3
      Height = 4.5
      Caption = 'DimYVolPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_TipoRotazPrint: Label
      Left = 40
      Top = 0.3
      Width = 14
      Height = 4.5
      Caption = 'TipoRotazPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_RackVolPrint: Label
      Left = 54
      Top = 0.3
      Width = 12
      Height = 4.5
      Caption = 'RackVolPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PosVolPrint: Label
      Left = 66
      Top = 0.3
      Width = 12
      Height = 4.5
      Caption = 'PosVolPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_SagomaPrint: Label
      Left = 78
      Top = 0.3
      Width = 14
      Height = 4.5
      Caption = 'SagomaPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_ClientePrint: Label
      Left = 92
      Top = 0.3
      Width = 18
      Height = 4.5
      Caption = 'ClientePrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_OrdinePrint: Label
      Left = 110
      Top = 0.3
      Width = 14
      Height = 4.5
      Caption = 'OrdinePrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_NrVolumiPrint: Label
      Left = 124
      Top = 0.3
      Width = 10
      Height = 4.5
      Caption = 'NrVolumiPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_IDPzPrint: Label
      Left = 134
      Top = 0.3
      Width = 12
      Height = 4.5
      Caption = 'IDPzPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_ExPrint: Label
      Left = 146
      Top = 0.3
      Width = 8
      Height = 4.5
      Caption = 'ExPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_QRLabel184Print: Label
      Left = 154
      Top = 0.3
      Width = 10
      Height = 4.5
      Caption = 'QRLabel184Print'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PrioritaPrint: Label
      Left = 164
      Top = 0.3
      Width = 8
      Height = 4.5
      Caption = 'PrioritaPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PreferenzaPrint: Label
      Left = 172
      Top = 0.3
      Width = 8
      Height = 4.5
      Caption = 'PreferenzaPrint'
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_NotePrint: Label
      Left = 180
      Top = 0.3
      Width = 10
      Height = 4.5
      Caption = 'NotePrint'
      OnPrint = LineTextPrint
    end
  end
  object VolumiGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = VolumiSubDetail
    BeforePrint = VolumiGroupBeforePrint
    object VolumiGroup_ELENCOPEZZIALTAGLIOCap: Label
      Top = 1
      Width = 100
      Caption = 'ELENCO PEZZI AL TAGLIO'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_DIMXPZCap: Label
      Top = 6.5
      Height = 4.5
      Caption = 'DIMXPZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_DIMYPZCap: Label
      Left = 20
      Top = 6.5
      Height = 4.5
      Caption = 'DIMYPZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_TIPOROTAZCap: Label
      Left = 40
      Top = 6.5
      Width = 14
      Height = 4.5
      Caption = 'TIPOROTAZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_RACKCap: Label
      Left = 54
      Top = 6.5
      Width = 12
      Height = 4.5
      Caption = 'RACK'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_POSPZCap: Label
      Left = 66
      Top = 6.5
      Width = 12
      Height = 4.5
      Caption = 'POSPZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_SAGOMACap: Label
      Left = 78
      Top = 6.5
      Width = 14
      Height = 4.5
      Caption = 'SAGOMA'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_CLIENTECap: Label
      Left = 92
      Top = 6.5
      Width = 18
      Height = 4.5
      Caption = 'CLIENTE'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_ORDINECap: Label
      Left = 110
      Top = 6.5
      Width = 14
      Height = 4.5
      Caption = 'ORDINE'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NUMVOLCap: Label
      Left = 124
      Top = 6.5
      Width = 10
      Height = 4.5
      Caption = 'NUMVOL'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_IDPZCap: Label
      Left = 134
      Top = 6.5
      Width = 12
      Height = 4.5
      Caption = 'ID_PZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_EXCEEDCap: Label
      Left = 146
      Top = 6.5
      Width = 8
      Height = 4.5
      Caption = 'EXCEED'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NUMVOLRIMCap: Label
      Left = 154
      Top = 6.5
      Width = 10
      Height = 4.5
      Caption = 'NUMVOLRIM'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_PRIOPZCap: Label
      Left = 164
      Top = 6.5
      Width = 8
      Height = 4.5
      Caption = 'PRIOPZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_PREFEPZCap: Label
      Left = 172
      Top = 6.5
      Width = 8
      Height = 4.5
      Caption = 'PREFEPZ'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NOTESCap: Label
      Left = 180
      Top = 6.5
      Width = 10
      Height = 4.5
      Caption = 'NOTES'
      OnPrint = LangLabelPrint
    end
  end
  object VolumiFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = VolumiFooterBeforePrint
    AfterPrint = VolumiFooterAfterPrint
  end
  object TagliSubDetail: SubDetail
    Height = 5
    Master = Ottimizza1LastraQR
    FooterBand = TagliFooter
    OnNeedData = TagliSubDetailNeedData
    BeforePrint = TagliSubDetailBeforePrint
    AfterPrint = TagliSubDetailAfterPrint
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
  object TagliGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = TagliSubDetail
    BeforePrint = TagliGroupBeforePrint
    object TagliGroup_ELENCOTAGLICap: Label
      Top = 1
      Width = 60
      Caption = 'ELENCO TAGLI'
      OnPrint = LangLabelPrint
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
  end
  object TagliFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = TagliFooterBeforePrint
    AfterPrint = TagliFooterAfterPrint
  end
end
