object BaseQR: TBaseQR
  ReportTitle = 'Report XXX'
  Zoom = 120
  BeforePrint = BaseQRBeforePrint
  AfterPrint = BaseQRAfterPriontOrPreview
  AfterPreview = BaseQRAfterPriontOrPreview
  OnNeedData = QuickRepNeedData
  object PageHeaderBand: Band
    BandType = 0
    Height = 24
    object HeaderLab: Label
      Left = 90
      Top = 1
      Width = 100
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = []
      Caption = 'HeaderLab'
      Alignment = 2
      OnPrint = HeaderLabPrint
    end
    object TitleLab: Label
      Top = 1
      Width = 90
      Font.Name = 'Arial'
      Font.Size = 10
      Font.Style = [fsBold]
      Caption = 'Report XXX'
      OnPrint = LangLabelPrint
    end
    object ClienteLab: Label
      Top = 9
      Width = 190
      Caption = 'ClienteLab'
      Alignment = 4
      OnPrint = ClienteLabPrint
    end
    object VersionLab: Label
      Top = 14
      Width = 190
      Caption = 'VersionLab'
      Alignment = 4
      OnPrint = VersionLabPrint
    end
    object QRShape3: Shape
      Top = 7
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
    object QRShape4: Shape
      Top = 21
      Width = 190
      Height = 2
      BrushColor = $00C0C0C0
    end
  end
  object ColumnHeaderBand: Band
    BandType = 1
    Height = 6
    object QRShape1: Shape
      Top = 5
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
  end
  object DetailBand: Band
    Height = 6
    BeforePrint = DetailBandBeforePrint
  end
  object SummaryBand: Band
    BandType = 3
    Height = 8
    object QRShape2: Shape
      Width = 190
      Height = 1
      Shape = HorizontalLine
    end
    object RecordCountEdit: Label
      Left = 90
      Top = 2
      Width = 100
      Caption = 'RecordCountEdit'
      Alignment = 2
      OnPrint = RecordCountEditPrint
    end
  end
end
